// PLACEHOLDER: replaced by the real implementation.
#include "play/paddle.h"

void update_paddle() {}
