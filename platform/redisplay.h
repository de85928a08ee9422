// A redraw request from code that must not know about GLUT. The shell implements it as a
// redisplay of the main window; the unit tests link a twin that counts the requests.
#pragma once

void requestRedisplay();
