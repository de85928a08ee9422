/* Presented frames of a program, counted from outside it: loaded with LD_PRELOAD, this
 * glXSwapBuffers counts the swaps of each drawable and hands every call on to the library's.
 * On SIGUSR1 the next swap writes the counts, with the time, to $SWAP_COUNT_FILE:
 * "time SECONDS" and then one "drawable COUNT" line per window. */
#define _GNU_SOURCE
#include <GL/glx.h>
#include <dlfcn.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

#define MAX_DRAWABLES 64

static GLXDrawable drawables[MAX_DRAWABLES];
static long counts[MAX_DRAWABLES];
static int used;
static volatile sig_atomic_t dumpWanted;

static void askForDump(int sig) {
  (void)sig;
  dumpWanted = 1;
}

__attribute__((constructor)) static void setUp(void) { signal(SIGUSR1, askForDump); }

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
  for (int i = 0; i < used; ++i) fprintf(out, "%lu %ld\n", (unsigned long)drawables[i], counts[i]);
  fclose(out);
  rename(tmp, path);
}

void glXSwapBuffers(Display* display, GLXDrawable drawable) {
  static void (*real)(Display*, GLXDrawable);
  if (!real) real = (void (*)(Display*, GLXDrawable))dlsym(RTLD_NEXT, "glXSwapBuffers");
  int i = 0;
  while (i < used && drawables[i] != drawable) ++i;
  if (i == used && used < MAX_DRAWABLES) drawables[used++] = drawable;
  if (i < used) ++counts[i];
  real(display, drawable);
  if (dumpWanted) {
    dumpWanted = 0;
    dump();
  }
}
