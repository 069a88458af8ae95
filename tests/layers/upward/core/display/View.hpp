#pragma once

#include "Part.hpp"
#include "modules/adverts/Offer.hpp"
#include "runtime/time/Clock.hpp"
