#pragma once
#include <string>

// The data generator: one writer per file kind, each registered in Generator.cpp.
class Generator {
public:
    static bool Run(const std::string& gameFolder);
};
