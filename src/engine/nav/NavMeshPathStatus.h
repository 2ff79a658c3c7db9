#pragma once

// How far a path gets: to the target, to the reachable point nearest to it,
// or nowhere (a start or target far from the mesh).
enum class NavMeshPathStatus { Complete, Partial, Invalid };
