#include "src/playfield/BossController.h"
