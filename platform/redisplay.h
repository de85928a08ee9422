// A redraw request from code that must not know about GLUT. The shell implements it with
// glutPostRedisplay; the unit tests link a twin that counts the requests.
#pragma once

void requestRedisplay();
