// The catalogue's program-wide model records; app/catalogue.cpp fills them.
#include "app/catalogue.h"

ObjInstance characterInstances[CHARACTER_COUNT];
ObjInstance tileInstance;
ObjInstance tileTwoInstance;
CharacterModel characterModels[CHARACTER_COUNT];
CharacterModel tileModel;
CharacterModel tileTwoModel;
ShapeModel shapeModels[SHAPE_COUNT];
