// The executable is a thin shell around the game library.
#include "app/ProgramEntry.h"

int main()
{
    return ProgramEntry::Run();
}
