/*
 * Turns a line of text into a finished voice clip by running the espeak-ng program and shaping
 * what it prints. RunEspeak starts the program in a throwaway folder with a small fixed
 * environment and collects the wave data from its standard output through a pipe. ShapeSpeech
 * parses those bytes, trims the silence, adds an echo for some voices and sets level and edges.
 * SpeakLine joins the two, and they can also be called apart, since the raw bytes are all that
 * passes between them.
 */
#include "audio/Speech.h"
#include "audio/WaveFile.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace zaudio {

namespace {

struct VoiceSettings {
    const char* voice;
    const char* speed;
    const char* pitch;
    bool echo;        // the Baron speaks from his fortress over the radio
};

VoiceSettings SettingsFor(Voice v)
{
    switch (v) {
    case Voice::JenNormal: return {"en-us+f3", "160", "55", false};
    case Voice::JenHappy: return {"en-us+f3", "170", "68", false};
    case Voice::JenMad: return {"en-us+f3", "175", "45", false};
    case Voice::JenShocked: return {"en-us+f3", "185", "75", false};
    case Voice::BaronNormal: return {"en-gb+m3", "120", "20", true};
    case Voice::BaronMad: return {"en-gb+m3", "135", "12", true};
    }
    return {"en-us+f3", "160", "55", false};
}

// A fresh folder for one espeak-ng run, removed with everything in it when
// the run is over.
class RunFolder {
public:
    RunFolder()
    {
        std::error_code ec;
        std::filesystem::path base = std::filesystem::temp_directory_path(ec);
        if (ec)
            base = "/tmp";
        std::string pattern = (base / "zgen-espeak-XXXXXX").string();
        // mkdtemp writes the real name over the X's, so pattern then holds the folder's path. On
        // failure m_path stays empty, which is how RunEspeak notices.
        if (mkdtemp(pattern.data()))
            m_path = pattern;
    }
    ~RunFolder()
    {
        std::error_code ec;
        if (!m_path.empty())
            std::filesystem::remove_all(m_path, ec);
    }
    RunFolder(const RunFolder&) = delete;
    RunFolder& operator=(const RunFolder&) = delete;

    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
};

// Builds the null-terminated array that posix_spawnp expects. The pointers lead into the given
// strings, so those must outlive the result and stay unchanged while it is used.
std::vector<char*> Pointers(std::vector<std::string>& strings)
{
    std::vector<char*> out;
    for (std::string& s : strings)
        out.push_back(s.data());
    out.push_back(nullptr);
    return out;
}

// Linear-interpolation resampling to kEffectRate (espeak-ng normally speaks
// at that rate already, so this rarely runs).
Samples Resample(const Samples& in, int rate)
{
    if (rate == kEffectRate || in.empty())
        return in;
    double ratio = static_cast<double>(rate) / kEffectRate;
    std::size_t n = static_cast<std::size_t>(static_cast<double>(in.size()) / ratio);
    Samples out(n);
    for (std::size_t i = 0; i < n; ++i) {
        double p = static_cast<double>(i) * ratio;
        std::size_t a = static_cast<std::size_t>(p);
        // The last output sample may have no right-hand neighbour, so the last input sample then
        // stands in for it.
        std::size_t b = std::min(a + 1, in.size() - 1);
        double f = p - static_cast<double>(a);
        out[i] = static_cast<float>(in[a] * (1.0 - f) + in[b] * f);
    }
    return out;
}

// Cuts the silence espeak-ng leaves around the words, keeping a short margin,
// so the clip lasts as long as the talking does.
Samples Trim(const Samples& in)
{
    const float threshold = 0.02f;
    std::size_t first = 0, last = in.size();
    while (first < in.size() && std::fabs(in[first]) < threshold)
        ++first;
    while (last > first && std::fabs(in[last - 1]) < threshold)
        --last;
    // The margins, 0.04 s before and 0.12 s after, save soft consonants and fading endings that
    // lie under the threshold. For wholly silent input both loops stop at the end and at most 0.04
    // s remains, which ShapeSpeech turns down as too short.
    std::size_t margin = SampleCount(0.04);
    first = first > margin ? first - margin : 0;
    last = std::min(in.size(), last + SampleCount(0.12));
    return Samples(in.begin() + static_cast<std::ptrdiff_t>(first), in.begin() + static_cast<std::ptrdiff_t>(last));
}

void AddEcho(Samples& s)
{
    std::size_t d1 = SampleCount(0.085), d2 = SampleCount(0.19);
    // Room for the longest delay, so the last word's echo is not cut off. The taps then read the
    // dry copy; reading s itself would feed echoes back into the echo.
    s.resize(s.size() + d2, 0.0f);
    Samples dry = s;
    OnePole lp;
    for (std::size_t i = 0; i < s.size(); ++i) {
        float wet = 0.0f;
        if (i >= d1)
            wet += 0.3f * dry[i - d1];
        if (i >= d2)
            wet += 0.15f * dry[i - d2];
        s[i] = dry[i] + lp.LowPass(wet, 2500.0, kEffectRate);
    }
}

} // namespace

EspeakRun EspeakRunFor(const SpeechLine& line, const std::string& privateFolder)
{
    VoiceSettings vs = SettingsFor(line.voice);
    EspeakRun run;
    // The line is one argument (no shell), after "--" so no line reads as an option.
    run.arguments = {"espeak-ng", "-v", vs.voice, "-s", vs.speed, "-p", vs.pitch, "-a", "150",
                     "--stdout", "--", line.text};
    // This is the whole environment of the program. HOME and the PulseAudio paths point into the
    // run's own folder, which keeps the user's settings and sound server out of the run.
    run.environment = {
        "HOME=" + privateFolder,
        "LC_ALL=C.UTF-8",
        "PULSE_CLIENTCONFIG=/dev/null",
        "PULSE_RUNTIME_PATH=" + privateFolder + "/pulse",
        "PULSE_SERVER=unix:" + privateFolder + "/pulse/native",
    };
    return run;
}

bool RunEspeak(const SpeechLine& line, std::vector<std::uint8_t>& wave, std::string& error)
{
    wave.clear();
    RunFolder folder;
    if (folder.Path().empty()) {
        error = "cannot make a folder for espeak-ng";
        return false;
    }
    EspeakRun run = EspeakRunFor(line, folder.Path());
    std::vector<char*> argv = Pointers(run.arguments);
    std::vector<char*> envp = Pointers(run.environment);
    int fds[2];
    // O_CLOEXEC closes both pipe ends in the started program. The copy made on its standard output
    // does not inherit the flag and stays open.
    if (pipe2(fds, O_CLOEXEC) != 0) {
        error = "cannot make a pipe";
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    // posix_spawnp looks espeak-ng up along our own PATH; the program then
    // runs with nothing but run.environment.
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, "espeak-ng", &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // Our copy of the write end has to go before reading, or the read loop would never see the end
    // of the data.
    close(fds[1]);
    if (rc != 0) {
        close(fds[0]);
        error = "cannot run espeak-ng (is the espeak-ng package installed?)";
        return false;
    }
    std::uint8_t buf[65536];
    // The pipe is emptied before waiting for the program. Waiting first could hang, since a
    // program with a full pipe blocks and does not exit.
    for (;;) {
        ssize_t n = read(fds[0], buf, sizeof buf);
        if (n > 0)
            wave.insert(wave.end(), buf, buf + n);
        else if (n == 0 || errno != EINTR)
            break;
    }
    close(fds[0]);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        error = "espeak-ng failed";
        return false;
    }
    return true;
}

bool ShapeSpeech(const SpeechLine& line, const std::vector<std::uint8_t>& wave, Samples& out, std::string& error)
{
    Samples raw;
    int rate = 0;
    if (!ParseWave16(wave, raw, rate)) {
        error = "espeak-ng gave no 16-bit wave data";
        return false;
    }
    out = Trim(Resample(raw, rate));
    // Measured before the echo is added, as its extra 0.19 s would let a nearly empty clip pass.
    if (out.size() < SampleCount(0.2)) {
        error = "espeak-ng gave an empty clip";
        return false;
    }
    if (SettingsFor(line.voice).echo)
        AddEcho(out);
    // The echo changes the peak and lengthens the clip, so level and edge fades have to follow it.
    Normalize(out, 0.9);
    FadeEdges(out, 0.005, 0.03);
    return true;
}

bool SpeakLine(const SpeechLine& line, Samples& out, std::string& error)
{
    std::vector<std::uint8_t> wave;
    // ShapeSpeech runs only if RunEspeak succeeded, so error keeps the reason of the step that
    // failed.
    return RunEspeak(line, wave, error) && ShapeSpeech(line, wave, out, error);
}

} // namespace zaudio
