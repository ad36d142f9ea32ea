// An X display of the test's own: Xvfb started by the test on a display
// number it picks itself (-displayfd), so runs in parallel never share one,
// stopped when the test ends or is killed. The preview picks SDL's software
// renderer there by itself (OpenGL on Xvfb is Mesa's software rasteriser:
// tools/menu-preview/renderer.h) and draws straight into the window's X
// image, so what the window shows can be read back exactly.
#pragma once

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

class OwnDisplay {
public:
    OwnDisplay() {
        const pid_t test = getpid();
        int fds[2];
        if (pipe(fds) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            // It ends with the test, even when the test is killed (a ctest timeout).
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            if (getppid() != test) _exit(1);
            close(fds[0]);
            const std::string fd = std::to_string(fds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1600x900x24", "-nolisten", "tcp",
                   "-noreset", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        std::string number;
        char ch;
        while (read(fds[0], &ch, 1) == 1 && ch != '\n') number += ch;
        close(fds[0]);
        if (number.empty()) return;
        name_ = ":" + number;
        setenv("DISPLAY", name_.c_str(), 1);
        setenv("SDL_VIDEODRIVER", "x11", 1);
    }
    ~OwnDisplay() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    OwnDisplay(const OwnDisplay&) = delete;
    OwnDisplay& operator=(const OwnDisplay&) = delete;

    bool up() const { return !name_.empty(); }
    const std::string& name() const { return name_; }

private:
    pid_t pid_ = -1;
    std::string name_;
};
