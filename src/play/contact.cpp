// PLACEHOLDER: replaced by the real implementation.
#include "play/contact.h"

void ball_brick_contact(int) {}
