#include "support/OSMesaLeakSuppression.h"
