#include "Generator.h"

bool GenerateAudio(const std::string&)
{
    return true;
}
