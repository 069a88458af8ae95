#pragma once

#include "Reward.hpp"
#include "modules/adverts/Offer.hpp"
