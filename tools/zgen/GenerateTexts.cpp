#include "Generator.h"

bool GenerateTexts(const std::string&)
{
    return true;
}
