/* mapwait: starts a program and measures how long it takes to map its window
 * and how much memory it holds then.
 *
 *   mapwait [-s SOAK_SECONDS] [-t TIMEOUT_SECONDS] -- PROGRAM [ARGS...]
 *
 * It listens for MapNotify on the root window before it forks, so no map can
 * be missed, and takes the first map of a window whose _NET_WM_PID is the
 * child's. The clock starts just before fork. Once the window is mapped it
 * reads VmHWM and VmRSS from /proc, again a second later, and, with -s, once
 * more after SOAK_SECONDS more; then it ends the program. One line on stdout:
 *
 *   map_ms=... hwm_shown_kb=... hwm_later_kb=... rss_later_kb=... [rss_soak_end_kb=...]
 *
 * Exit status 0 on success, 1 when the program exits or times out unmapped.
 */
#define _GNU_SOURCE
#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <xcb/xcb.h>

static double nowMs(void)
{
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1000.0 + ts.tv_nsec / 1e6;
}

/* A "VmXXX:" figure of /proc/PID/status in kB, -1 when absent. */
static long procStatusKb(pid_t pid, const char* key)
{
    char path[64];
    snprintf(path, sizeof path, "/proc/%d/status", (int)pid);
    FILE* f = fopen(path, "r");
    if (!f)
        return -1;
    char line[256];
    long value = -1;
    size_t keyLength = strlen(key);
    while (fgets(line, sizeof line, f)) {
        if (strncmp(line, key, keyLength) == 0 && line[keyLength] == ':') {
            value = strtol(line + keyLength + 1, NULL, 10);
            break;
        }
    }
    fclose(f);
    return value;
}

static xcb_atom_t internAtom(xcb_connection_t* c, const char* name)
{
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, (uint16_t)strlen(name), name), NULL);
    xcb_atom_t atom = reply ? reply->atom : XCB_ATOM_NONE;
    free(reply);
    return atom;
}

static long windowPid(xcb_connection_t* c, xcb_window_t window, xcb_atom_t pidAtom)
{
    xcb_get_property_reply_t* reply =
        xcb_get_property_reply(c, xcb_get_property(c, 0, window, pidAtom, XCB_ATOM_CARDINAL, 0, 1), NULL);
    long pid = -1;
    if (reply && reply->format == 32 && xcb_get_property_value_length(reply) >= 4)
        pid = (long)*(uint32_t*)xcb_get_property_value(reply);
    free(reply);
    return pid;
}

static void sleepSeconds(double seconds)
{
    struct timespec ts = {(time_t)seconds, (long)((seconds - (time_t)seconds) * 1e9)};
    while (nanosleep(&ts, &ts) != 0 && errno == EINTR) {
    }
}

static void endChild(pid_t pid)
{
    kill(pid, SIGTERM);
    for (int i = 0; i < 50; ++i) {
        if (waitpid(pid, NULL, WNOHANG) == pid)
            return;
        sleepSeconds(0.1);
    }
    kill(pid, SIGKILL);
    waitpid(pid, NULL, 0);
}

int main(int argc, char** argv)
{
    double soakSeconds = 0;
    double timeoutSeconds = 30;
    int opt;
    while ((opt = getopt(argc, argv, "s:t:")) != -1) {
        switch (opt) {
        case 's': soakSeconds = atof(optarg); break;
        case 't': timeoutSeconds = atof(optarg); break;
        default:
            fprintf(stderr, "usage: mapwait [-s SOAK_SECONDS] [-t TIMEOUT_SECONDS] -- PROGRAM [ARGS...]\n");
            return 2;
        }
    }
    if (optind >= argc) {
        fprintf(stderr, "mapwait: no program given\n");
        return 2;
    }

    xcb_connection_t* c = xcb_connect(NULL, NULL);
    if (xcb_connection_has_error(c)) {
        fprintf(stderr, "mapwait: cannot open the display\n");
        return 2;
    }
    xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    /* Checked, so the selection is in force before the program starts. */
    xcb_generic_error_t* error =
        xcb_request_check(c, xcb_change_window_attributes_checked(c, root, XCB_CW_EVENT_MASK, &mask));
    if (error) {
        fprintf(stderr, "mapwait: cannot select MapNotify on the root window\n");
        return 2;
    }
    xcb_atom_t pidAtom = internAtom(c, "_NET_WM_PID");
    int fd = xcb_get_file_descriptor(c);
    fcntl(fd, F_SETFD, FD_CLOEXEC);

    double start = nowMs();
    pid_t pid = fork();
    if (pid < 0) {
        perror("mapwait: fork");
        return 2;
    }
    if (pid == 0) {
        execvp(argv[optind], argv + optind);
        perror("mapwait: exec");
        _exit(127);
    }

    double mappedAt = -1;
    while (mappedAt < 0) {
        xcb_generic_event_t* event;
        while (mappedAt < 0 && (event = xcb_poll_for_event(c)) != NULL) {
            if ((event->response_type & 0x7f) == XCB_MAP_NOTIFY) {
                double at = nowMs();
                xcb_map_notify_event_t* map = (xcb_map_notify_event_t*)event;
                if (windowPid(c, map->window, pidAtom) == pid)
                    mappedAt = at;
            }
            free(event);
        }
        if (mappedAt >= 0)
            break;
        if (xcb_connection_has_error(c) || waitpid(pid, NULL, WNOHANG) == pid) {
            fprintf(stderr, "mapwait: %s ended before it mapped a window\n", argv[optind]);
            return 1;
        }
        if (nowMs() - start > timeoutSeconds * 1000) {
            fprintf(stderr, "mapwait: %s mapped no window in %.0f s\n", argv[optind], timeoutSeconds);
            endChild(pid);
            return 1;
        }
        struct pollfd p = {fd, POLLIN, 0};
        poll(&p, 1, 20);
    }

    long hwmShown = procStatusKb(pid, "VmHWM");
    sleepSeconds(1.0);
    long hwmLater = procStatusKb(pid, "VmHWM");
    long rssLater = procStatusKb(pid, "VmRSS");
    printf("map_ms=%.1f hwm_shown_kb=%ld hwm_later_kb=%ld rss_later_kb=%ld", mappedAt - start, hwmShown, hwmLater,
           rssLater);
    if (soakSeconds > 0) {
        sleepSeconds(soakSeconds);
        printf(" rss_soak_end_kb=%ld hwm_soak_end_kb=%ld", procStatusKb(pid, "VmRSS"), procStatusKb(pid, "VmHWM"));
    }
    printf("\n");
    fflush(stdout);
    int alive = waitpid(pid, NULL, WNOHANG) == 0;
    endChild(pid);
    xcb_disconnect(c);
    if (!alive) {
        fprintf(stderr, "mapwait: %s ended during the measurement\n", argv[optind]);
        return 1;
    }
    return 0;
}
