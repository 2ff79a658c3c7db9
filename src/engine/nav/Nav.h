#pragma once

// Everything the game uses of navigation.
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavMeshPathStatus.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/Navigation.h"
