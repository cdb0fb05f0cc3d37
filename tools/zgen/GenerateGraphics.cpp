#include "Generator.h"

bool GenerateGraphics(const std::string&)
{
    return true;
}
