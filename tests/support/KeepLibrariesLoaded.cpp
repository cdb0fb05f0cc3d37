// Test binaries never unload shared libraries. SDL unloads the GL library when
// its last window goes, and Mesa unloads its driver with it; the leak checker
// then reports the driver's one-off allocations from an "unknown module" that
// no suppression can name. Keeping every library mapped until exit lets the
// suppressions in scripts/lsan.supp match them. Only the tests and the test
// tool zx_replay_check link this.
extern "C" int dlclose(void*)
{
    return 0;
}
