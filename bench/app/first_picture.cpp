// first_picture COMMAND [ARGS...]: starts COMMAND on the X display in
// DISPLAY (a fresh, black virtual server) and prints the milliseconds until
// the screen first shows something other than black, then ends COMMAND. The
// same measure for any program, so mirel's cold start can stand beside
// another program's.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <cstdio>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

// A few rows across the screen: enough to see a window's first picture
// without grabbing the whole screen every few milliseconds.
bool ShowsAPicture(Display* display, Window root, int width, int height) {
    for (int i = 1; i < 16; ++i) {
        XImage* row = XGetImage(display, root, 0, height * i / 16, unsigned(width), 1, AllPlanes, ZPixmap);
        if (!row) continue;
        bool lit = false;
        for (int x = 0; x < width && !lit; x += 2) lit = (XGetPixel(row, x, 0) & 0xFFFFFF) != 0;
        XDestroyImage(row);
        if (lit) return true;
    }
    return false;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: first_picture COMMAND [ARGS...]\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "first_picture: no X display\n");
        return 2;
    }
    Window root = DefaultRootWindow(display);
    XWindowAttributes screen;
    XGetWindowAttributes(display, root, &screen);
    // A program that has just ended may still be on the screen for a moment.
    for (int i = 0; ShowsAPicture(display, root, screen.width, screen.height); ++i) {
        if (i == 200) {
            std::fprintf(stderr, "first_picture: the screen is not black before the start\n");
            return 2;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    auto start = std::chrono::steady_clock::now();
    pid_t child = fork();
    if (child == 0) {
        int quiet = open("/dev/null", O_WRONLY);
        dup2(quiet, STDOUT_FILENO); // its own lines would mix with the figure
        dup2(quiet, STDERR_FILENO);
        execvp(argv[1], argv + 1);
        _exit(127);
    }
    int status = 0;
    bool shown = false;
    while (!shown) {
        if (waitpid(child, &status, WNOHANG) == child) break; // ended before showing anything
        shown = ShowsAPicture(display, root, screen.width, screen.height);
        if (!shown) std::this_thread::sleep_for(std::chrono::milliseconds(2));
        if (std::chrono::steady_clock::now() - start > std::chrono::seconds(60)) break;
    }
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    kill(child, SIGKILL);
    waitpid(child, &status, 0);
    if (!shown) {
        std::fprintf(stderr, "first_picture: %s showed nothing\n", argv[1]);
        return 1;
    }
    std::printf("%.1f\n", ms);
    return 0;
}
