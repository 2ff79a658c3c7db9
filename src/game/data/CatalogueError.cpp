/*
 * Passes the finished message to std::runtime_error, which returns it from what().
 */
#include "game/data/CatalogueError.h"

CatalogueError::CatalogueError(const std::string& message) : std::runtime_error(message) {}
