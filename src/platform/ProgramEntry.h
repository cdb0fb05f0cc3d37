#pragma once
// Program entry: brings the services up in order, runs the title screen until
// the player quits, and takes everything down again.
class ProgramEntry {
public:
    // 0 after a normal run or a cancelled settings dialog, -1 on a start-up failure.
    static int Run();
};
