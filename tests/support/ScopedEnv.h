#pragma once
// Sets (or unsets) an environment variable for the life of a test and puts
// back what was there before: the value it had, or no variable at all.
#include <cstdlib>
#include <optional>
#include <string>

class ScopedEnv {
public:
    // value nullptr unsets the variable; overwrite false keeps a value already set.
    ScopedEnv(const char* name, const char* value, bool overwrite = true) : m_name(name)
    {
        if (const char* old = std::getenv(name))
            m_previous = old;
        if (!value)
            ::unsetenv(name);
        else if (overwrite || !m_previous)
            ::setenv(name, value, 1);
    }
    ~ScopedEnv()
    {
        if (m_previous)
            ::setenv(m_name.c_str(), m_previous->c_str(), 1);
        else
            ::unsetenv(m_name.c_str());
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string m_name;
    std::optional<std::string> m_previous;
};
