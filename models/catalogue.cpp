// The catalogue's program-wide model records; the GL half of the catalogue fills them.
#include "models/catalogue.h"

ObjInstance characterInstances[CHARACTER_COUNT];
ObjInstance tileInstance;
ObjInstance tileTwoInstance;
CharacterModel characterModels[CHARACTER_COUNT];
CharacterModel tileModel;
CharacterModel tileTwoModel;
ShapeModel shapeModels[SHAPE_COUNT];
