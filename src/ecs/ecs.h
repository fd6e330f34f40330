#pragma once
// The whole ECS library: entities, the world, filters, systems and groups.
#include "ecs/ecs_fwd.h"
#include "ecs/entity.h"
#include "ecs/error.h"
#include "ecs/filter.h"
#include "ecs/injector.h"
#include "ecs/systems.h"
#include "ecs/world.h"
