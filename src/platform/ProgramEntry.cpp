#include "platform/ProgramEntry.h"

#include "engine/GlobalObjects.h"
#include "platform/ErrorBox.h"
#include "platform/Trace.h"

int ProgramEntry::Run()
{
    if (!g_LogFile.Open()) {
        ReportError(ErrorBoxError, "Could Not Start Logger");
        return -1;
    }
    {
        ZX_TRACE("WinMain");
        ZX_LOG("Finished Program Normally");
    }
    g_LogFile.Close();
    return 0;
}
