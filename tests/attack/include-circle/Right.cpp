#include "Right.h"

#include "Left.h"

int Right() {
    return 0;
}
