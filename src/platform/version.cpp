// Library identity.
#include "kolm/kolm_api.h"
