/* Preloaded into the game by beat_timing.sh and calibrate.sh: notes the monotonic time at which each frame is put
 * into the window (as an X image, the way the game presents under Xvfb's software renderer), so that the frame that
 * acts on a beat can be timed against the recording without asking anything of the game. The game's own recording
 * (--record) tells which frame that is: frame n of the recording is the n-th put into the window. Each on one line
 * of $PRESENT_TRACE: "seconds". The software renderer puts its own images in for an OpenGL buffer swap (the window
 * shows one when it opens): those are not the game's frames, and are left out. */
#define _GNU_SOURCE
#include <X11/Xlib.h>
#include <GL/glx.h>
#include <X11/extensions/XShm.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

typedef Bool (*PutImage)(Display*, Drawable, GC, XImage*, int, int, int, int, unsigned int, unsigned int, Bool);
typedef void (*SwapBuffers)(Display*, GLXDrawable);

static __thread int swapping = 0;

void glXSwapBuffers(Display* display, GLXDrawable drawable)
{
    static SwapBuffers swap = NULL;
    if (swap == NULL)
        swap = (SwapBuffers)dlsym(RTLD_NEXT, "glXSwapBuffers");
    swapping = 1;
    swap(display, drawable);
    swapping = 0;
}

Bool XShmPutImage(Display* display, Drawable drawable, GC gc, XImage* image, int srcX, int srcY, int dstX, int dstY,
                  unsigned int width, unsigned int height, Bool sendEvent)
{
    static PutImage put = NULL;
    static int trace = -2;
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    if (put == NULL)
        put = (PutImage)dlsym(RTLD_NEXT, "XShmPutImage");
    if (trace == -2)
    {
        const char* path = getenv("PRESENT_TRACE");
        trace = path ? open(path, O_WRONLY | O_CREAT | O_APPEND, 0644) : -1;
    }
    if (trace >= 0 && !swapping)
    {
        char line[64];
        const int length = snprintf(line, sizeof line, "%ld.%09ld\n", (long)now.tv_sec, now.tv_nsec);
        if (write(trace, line, (size_t)length) < 0)
        {
            /* a lost line shows as frames out of step with the recording, which the watcher reports */
        }
    }
    return put(display, drawable, gc, image, srcX, srcY, dstX, dstY, width, height, sendEvent);
}
