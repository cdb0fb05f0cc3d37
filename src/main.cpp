// The executable is a thin shell around the game library.
#include "platform/ProgramEntry.h"

int main()
{
    return ProgramEntry::Run();
}
