#include "src/playfield/Pices.h"
