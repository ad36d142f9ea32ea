/*
 * Finds the build command and sources for a plug-in, runs that command as a background shell
 * process, and boils its output down to a few error lines. Builder::poll drives it all: it drains
 * the running build's pipe, reaps the shell, rescans the sources through SourceWatch and starts a
 * build once one is due. Reads and the wait in poll do not block, so a caller can poll from its
 * frame loop. The end of a build goes through finish, which sets the status and, on failure,
 * passes the collected text to firstErrorLines. At most one child runs at a time; child_ and
 * output_ are both -1 between builds.
 */
#include "build.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>

namespace preview {

namespace fs = std::filesystem;

namespace {

// Each scan walks the whole watched tree, so it runs on this interval and not on every poll.
constexpr std::uint64_t ScanEveryMs = 400;
constexpr std::uint64_t SettleMs = 250;           // an editor or a checkout writes several files
constexpr std::size_t KeptOutputBytes = 1 << 20;  // the first errors are near the start
// Counted in bytes, with the closing dots included.
constexpr std::size_t LongestErrorLine = 200;

// Inside single quotes the shell leaves everything alone but the quote itself, so a quote closes
// the string, adds an escaped one and opens it again: it's becomes 'it'\''s'.
std::string shellQuoted(const std::string& text) {
    std::string quoted = "'";
    for (char ch : text) quoted += ch == '\'' ? std::string("'\\''") : std::string(1, ch);
    return quoted + "'";
}

// Drops escape sequences that open with ESC and a bracket, and carriage returns. Without this a
// coloured "error" would not stand where errorAtFileLine looks for it.
std::string withoutColourCodes(const std::string& line) {
    std::string plain;
    for (std::size_t n = 0; n < line.size(); ++n) {
        if (line[n] == '\x1b' && n + 1 < line.size() && line[n + 1] == '[') {
            // Parameters run up to a final byte between @ and ~. In ESC[31merror the scan stops on
            // the m, and the loop's own ++n steps past it to the e. A sequence cut off by the
            // line's end swallows the rest of the line.
            n += 2;
            while (n < line.size() && !(line[n] >= '@' && line[n] <= '~')) ++n;
            continue;
        }
        if (line[n] != '\r') plain += line[n];
    }
    return plain;
}

}  // namespace

BuildSetup defaultBuild(const std::string& pluginPath) {
    BuildSetup setup;
    std::error_code error;
    const fs::path plugin = fs::absolute(pluginPath, error);
    fs::path folder = plugin.parent_path();
    // Climbs from the plug-in's folder to the nearest one with a cache file. The root is its own
    // parent, which is what ends the climb when there is none.
    while (!fs::exists(folder / "CMakeCache.txt", error)) {
        if (folder == folder.parent_path()) {
            setup.error = "no CMake build folder (one with a CMakeCache.txt) holds " + pluginPath +
                          ": name the build with --build-command and the sources with --watch";
            return setup;
        }
        folder = folder.parent_path();
    }
    std::ifstream cache(folder / "CMakeCache.txt");
    constexpr std::string_view SourceKey = "CMAKE_HOME_DIRECTORY:INTERNAL=";
    for (std::string line; std::getline(cache, line);)
        if (line.compare(0, SourceKey.size(), SourceKey) == 0) setup.sourceFolder = line.substr(SourceKey.size());
    if (setup.sourceFolder.empty() || !fs::is_directory(setup.sourceFolder, error)) {
        setup.error = (folder / "CMakeCache.txt").string() + " names no source folder: name the sources with --watch";
        return setup;
    }
    // The target is the file name without its last suffix: /work/out/menu.so under a build folder
    // /work gives --target 'menu'. Both parts are quoted because the command goes through a shell.
    setup.command = "cmake --build " + shellQuoted(folder.string()) + " --target " + shellQuoted(plugin.stem().string());
    const fs::path sources = setup.sourceFolder / "src";
    setup.watched.push_back(fs::is_directory(sources, error) ? sources : setup.sourceFolder);
    return setup;
}

namespace {

// The number at `at` and the colon after it: where the text goes on, or npos.
std::size_t pastNumberAndColon(std::string_view line, std::size_t at) {
    std::size_t end = at;
    while (end < line.size() && std::isdigit(static_cast<unsigned char>(line[end]))) ++end;
    // At least one digit is required. For "12:5: error" and at 0, end stops at 2 and the result is
    // 3, where the column begins.
    return end > at && end < line.size() && line[end] == ':' ? end + 1 : std::string_view::npos;
}

// "FILE:LINE: error...", "FILE:LINE:COLUMN: fatal error...", "FILE:LINE: undefined
// reference...": FILE has no colon and starts with neither a space nor a colon.
bool errorAtFileLine(std::string_view line) {
    const std::size_t colon = line.find(':');
    if (colon == 0 || colon == std::string_view::npos || std::isspace(static_cast<unsigned char>(line[0]))) return false;
    // Traced on "a.cpp:12:5: error: x": the first colon is at 5, the line number moves at to 9,
    // the column moves it to 11, and skipping the space leaves "error: x". A line with no column
    // keeps the position after the line number.
    std::size_t at = pastNumberAndColon(line, colon + 1);
    if (at == std::string_view::npos) return false;
    if (const std::size_t column = pastNumberAndColon(line, at); column != std::string_view::npos) at = column;
    while (at < line.size() && std::isspace(static_cast<unsigned char>(line[at]))) ++at;
    const std::string_view rest = line.substr(at);
    return rest.starts_with("fatal error") || rest.starts_with("error") || rest.starts_with("undefined reference");
}

// "CMake Error at FILE:LINE".
bool cmakeError(std::string_view line) {
    constexpr std::string_view Start = "CMake Error at ";
    if (!line.starts_with(Start)) return false;
    const std::size_t colon = line.find(':', Start.size());
    // There must be a file name between the opening words and the colon, and a digit right after
    // the colon.
    return colon != std::string_view::npos && colon > Start.size() && colon + 1 < line.size() &&
           std::isdigit(static_cast<unsigned char>(line[colon + 1]));
}

// The word "error" in any case, not part of a longer word.
bool saysError(std::string_view line) {
    constexpr std::string_view Word = "error";
    const auto wordChar = [](char ch) { return std::isalnum(static_cast<unsigned char>(ch)) || ch == '_'; };
    for (std::size_t at = 0; at + Word.size() <= line.size(); ++at) {
        bool same = true;
        for (std::size_t n = 0; n < Word.size() && same; ++n)
            same = std::tolower(static_cast<unsigned char>(line[at + n])) == Word[n];
        // Both neighbours are checked, so "Error:" counts while "errors" and "no_error" do not.
        if (same && (at == 0 || !wordChar(line[at - 1])) &&
            (at + Word.size() == line.size() || !wordChar(line[at + Word.size()])))
            return true;
    }
    return false;
}

}  // namespace

std::vector<std::string> firstErrorLines(const std::string& output, std::size_t most, const fs::path& sourceFolder) {
    std::vector<std::string> lines;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);) {
        line = withoutColourCodes(line);
        if (line.find_first_not_of(" \t") != std::string::npos) lines.push_back(line);
    }
    // A compiler's or linker's error at a line of a file, then CMake's own,
    // then any line with the word error.
    std::vector<std::string> found;
    // The kinds are tried from the most exact to the loosest, and the first with a match supplies
    // the whole result. Kinds are not mixed, so a loose "error" line never pads out a list of
    // compiler errors.
    for (bool (*kind)(std::string_view) : {errorAtFileLine, cmakeError, saysError}) {
        for (const std::string& line : lines)
            if (found.size() < most && kind(line)) found.push_back(line);
        if (!found.empty()) break;
    }
    // With no match the tail of the output stands in. The min keeps the iterator inside the list
    // when there are fewer lines than asked for; no lines at all gives an empty result.
    if (found.empty())
        found.assign(lines.end() - static_cast<std::ptrdiff_t>(std::min(most, lines.size())), lines.end());

    std::string prefix = sourceFolder.empty() ? std::string() : sourceFolder.string();
    // The closing slash keeps /work/app from matching inside /work/app2/main.cpp, and makes the
    // shortened path relative.
    if (!prefix.empty() && prefix.back() != '/') prefix += '/';
    for (std::string& line : found) {
        // Erases the prefix wherever it occurs, since one line may name several files. The
        // empty-prefix test must come first: an empty string is found in every line and erasing it
        // removes nothing, so the loop would not end.
        for (std::size_t at; !prefix.empty() && (at = line.find(prefix)) != std::string::npos;) line.erase(at, prefix.size());
        if (line.size() > LongestErrorLine) line = line.substr(0, LongestErrorLine - 3) + "...";
    }
    return found;
}

// --- Watching the sources ----------------------------------------------------------------------

SourceWatch::SourceWatch(std::vector<fs::path> folders) : folders_(std::move(folders)) { last_ = scan(); }

// Compares whole snapshots, so a removed file counts, as does a write time that moved backwards.
// Asking also makes the new snapshot the baseline: a change is reported once, and the caller has
// to remember it.
bool SourceWatch::changed() {
    auto now = scan();
    const bool different = now != last_;
    last_ = std::move(now);
    return different;
}

// The error-code overloads keep a file or folder that vanishes during the walk from throwing. A
// watched folder that cannot be opened adds no files.
std::map<fs::path, SourceWatch::Seen> SourceWatch::scan() const {
    std::map<fs::path, Seen> files;
    std::error_code error;
    for (const fs::path& folder : folders_) {
        fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, error);
        for (; !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
            const std::string name = it->path().filename().string();
            const bool directory = it->is_directory(error);
            // The rules apply to entries below a watched folder, not to the watched folder itself,
            // which is walked even if its name starts with a dot.
            const bool skipped = name.empty() || name[0] == '.' || name[0] == '#' || name.back() == '~' ||
                                 (directory && fs::exists(it->path() / "CMakeCache.txt", error));
            if (skipped || directory) {
                // Passing over the entry is not enough: the iterator would still descend into the
                // folder on its next step.
                if (skipped && directory) it.disable_recursion_pending();
                continue;
            }
            Seen seen;
            seen.size = it->file_size(error);
            seen.written = it->last_write_time(error);
            // A file whose write time could not be read is left out, so it looks removed until a
            // later scan can read it.
            if (!error) files[it->path()] = seen;
            error.clear();
        }
        error.clear();
    }
    return files;
}

// --- Running the build -----------------------------------------------------------------------------

Builder::Builder(std::string command, std::vector<fs::path> watched, fs::path sourceFolder)
    : command_(std::move(command)),
      workFolder_(fs::current_path()),
      watch_(std::move(watched)),
      sourceFolder_(std::move(sourceFolder)) {}

// Without this the build would outlive its owner, and the pipe would stay open.
Builder::~Builder() { stop(); }

// Expects no build to be running. On success child_ is set; on failure it stays unset and errors_
// says why, which is how poll tells the two apart. The errors and status of the previous build
// stay in place until the new one ends.
void Builder::start(std::uint64_t nowMs) {
    int pipeEnds[2];
    // Close-on-exec covers the two original descriptors; the copies dup2 makes on 1 and 2 do not
    // inherit the flag, so the shell keeps its output.
    if (pipe2(pipeEnds, O_CLOEXEC) != 0) {
        errors_ = {"cannot run the build: no pipe for its output"};
        return;
    }
    const int devNull = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    const std::string folder = workFolder_.string();
    const pid_t child = fork();
    if (child == 0) {
        // Its own process group, so that stopping it stops the compilers it started too.
        setpgid(0, 0);
        // The child leaves with _exit, which skips the exit handlers and stream buffers copied
        // from the parent. 126 and 127 follow the shell's own codes for a command that could not
        // be run or found.
        if (chdir(folder.c_str()) != 0) _exit(126);
        if (devNull >= 0) dup2(devNull, 0);
        dup2(pipeEnds[1], 1);
        dup2(pipeEnds[1], 2);
        close_range(3, ~0u, 0);  // the window's connection and the like are not the build's
        execl("/bin/sh", "sh", "-c", command_.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    if (devNull >= 0) ::close(devNull);
    ::close(pipeEnds[1]);
    if (child < 0) {
        ::close(pipeEnds[0]);
        errors_ = {"cannot run the build: " + std::string(std::strerror(errno))};
        return;
    }
    // Set in the parent as well as in the child, because either may run first and stop signals the
    // group by this number.
    setpgid(child, child);
    // Non-blocking reads let poll return at once while a build is silent.
    fcntl(pipeEnds[0], F_SETFL, fcntl(pipeEnds[0], F_GETFL) | O_NONBLOCK);
    child_ = child;
    output_ = pipeEnds[0];
    text_.clear();
    startedAt_ = nowMs;
    // Cleared at the start and not at the end, so a change seen during the build sets it again and
    // leads to another build.
    due_ = false;
}

void Builder::stop() {
    if (child_ > 0) {
        // The negative number addresses the whole process group. The wait that follows blocks
        // until the shell has ended and reaps it.
        kill(-child_, SIGTERM);
        waitpid(child_, nullptr, 0);
        child_ = -1;
    }
    if (output_ >= 0) ::close(output_);
    output_ = -1;
}

// Takes the status of a child already reaped by poll, and so clears child_ first: the number must
// not be signalled or waited for again.
Builder::Event Builder::finish(int waitStatus) {
    child_ = -1;
    char buffer[4096];
    // Picks up what was written between poll's last read and the exit. Since the pipe is
    // non-blocking, a leftover process that still holds its write end cannot stall this loop.
    for (ssize_t got; (got = ::read(output_, buffer, sizeof buffer)) > 0;)
        if (text_.size() < KeptOutputBytes) text_.append(buffer, static_cast<std::size_t>(got));
    ::close(output_);
    output_ = -1;
    if (WIFEXITED(waitStatus) && WEXITSTATUS(waitStatus) == 0) {
        status_ = 0;
        errors_.clear();
        return Event::Succeeded;
    }
    // A build ended by a signal gets 128 plus its number, as in a shell: SIGTERM, 15, gives 143.
    status_ = WIFEXITED(waitStatus) ? WEXITSTATUS(waitStatus) : 128 + WTERMSIG(waitStatus);
    errors_ = firstErrorLines(text_, 5, sourceFolder_);
    if (errors_.empty()) errors_.push_back("(the build printed nothing)");
    return Event::Failed;
}

Builder::Event Builder::poll(std::uint64_t nowMs) {
    if (child_ > 0) {
        char buffer[4096];
        // Reading goes on after the limit is reached, with the data dropped; otherwise the pipe
        // would fill up and the build would block on its next write. The limit is tested before
        // appending, so the text may pass it by less than one buffer.
        for (ssize_t got; (got = ::read(output_, buffer, sizeof buffer)) > 0;)
            if (text_.size() < KeptOutputBytes) text_.append(buffer, static_cast<std::size_t>(got));
        int waitStatus = 0;
        // The end is reported at once, one event per poll; scanning and a follow-up build wait for
        // the next call.
        if (waitpid(child_, &waitStatus, WNOHANG) == child_) return finish(waitStatus);
    }
    if (nowMs - lastScan_ >= ScanEveryMs || lastScan_ == 0) {
        lastScan_ = nowMs;
        if (watch_.changed()) {
            due_ = true;
            // A change seen at 1000 lets the build start from 1250 on.
            dueAt_ = nowMs + SettleMs;
        }
    }
    if (child_ <= 0 && due_ && nowMs >= dueAt_) {
        start(nowMs);
        if (child_ > 0) return Event::Started;
        // start leaves due_ set when it fails. Clearing it here prevents a new attempt on every
        // poll; the next change to the sources asks again.
        due_ = false;
        status_ = 127;
        return Event::Failed;
    }
    return Event::None;
}

}  // namespace preview
