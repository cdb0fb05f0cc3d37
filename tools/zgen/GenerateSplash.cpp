#include "Generator.h"

bool GenerateSplash(const std::string&)
{
    return true;
}
