/* Presented frames of a program, counted from outside it: loaded with LD_PRELOAD, this
 * glXSwapBuffers counts the swaps of each drawable and hands every call on to the library's.
 * On SIGUSR1 a thread of its own writes the counts, with the time, to $SWAP_COUNT_FILE:
 * "time SECONDS" and then one "drawable COUNT" line per window; a program that presents
 * nothing for a while is answered all the same. */
#define _GNU_SOURCE
#include <GL/glx.h>
#include <dlfcn.h>
#include <pthread.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

#define MAX_DRAWABLES 64

/* Written by the program's swaps, read by the dumping thread: atomically, and an entry is
 * filled in before `used` counts it. */
static GLXDrawable drawables[MAX_DRAWABLES];
static long counts[MAX_DRAWABLES];
static int used;

static void dump(void) {
  const char* path = getenv("SWAP_COUNT_FILE");
  if (!path) return;
  char tmp[4096];
  snprintf(tmp, sizeof tmp, "%s.tmp", path);
  FILE* out = fopen(tmp, "w");
  if (!out) return;
  struct timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  fprintf(out, "time %.6f\n", now.tv_sec + now.tv_nsec / 1e9);
  int n = __atomic_load_n(&used, __ATOMIC_ACQUIRE);
  for (int i = 0; i < n; ++i)
    fprintf(out, "%lu %ld\n", (unsigned long)drawables[i],
            __atomic_load_n(&counts[i], __ATOMIC_RELAXED));
  fclose(out);
  rename(tmp, path);
}

static void* answerSignals(void* unused) {
  (void)unused;
  sigset_t wanted;
  sigemptyset(&wanted);
  sigaddset(&wanted, SIGUSR1);
  for (;;) {
    int sig;
    if (sigwait(&wanted, &sig) == 0) dump();
  }
  return NULL;
}

/* SIGUSR1 is blocked before the program starts any thread of its own, so that every thread
 * inherits the block and only the waiting one takes the signal. */
__attribute__((constructor)) static void setUp(void) {
  sigset_t blocked;
  sigemptyset(&blocked);
  sigaddset(&blocked, SIGUSR1);
  pthread_sigmask(SIG_BLOCK, &blocked, NULL);
  pthread_t thread;
  if (pthread_create(&thread, NULL, answerSignals, NULL) == 0) pthread_detach(thread);
}

void glXSwapBuffers(Display* display, GLXDrawable drawable) {
  static void (*real)(Display*, GLXDrawable);
  if (!real) real = (void (*)(Display*, GLXDrawable))dlsym(RTLD_NEXT, "glXSwapBuffers");
  int i = 0;
  while (i < used && drawables[i] != drawable) ++i;
  if (i == used && used < MAX_DRAWABLES) {
    drawables[used] = drawable;
    __atomic_store_n(&used, used + 1, __ATOMIC_RELEASE);
  }
  if (i < used) __atomic_fetch_add(&counts[i], 1, __ATOMIC_RELAXED);
  real(display, drawable);
}
