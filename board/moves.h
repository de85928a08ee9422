// Sliding and turning the active piece, its model moving in step with its grid fields.
#pragma once

#include "models/instance.h"

void moveShapeXMinus(ObjInstance& piece);
void moveShapeXPlus(ObjInstance& piece);
void moveShapeZMinus(ObjInstance& piece);
void moveShapeZPlus(ObjInstance& piece);
void rotateShapeClockwise(ObjInstance& piece);
void rotateShapeAnticlockwise(ObjInstance& piece);
// Turns the instance about its own vertical axis and asks for a redraw.
void turnAndRedisplay(ObjInstance& piece, float degrees);
