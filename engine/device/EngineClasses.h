#pragma once

#include <irrlicht/irrString.h>
#include <vector>

// Registers what every engine folder lists, in the engine's fixed order: the property types with
// core's property type registry, the node classes and animation actions with scene's node factory,
// and the node library's message box as the scene manager's default box. The device calls it when
// it is made; programs that read property values or scenes without a device (tests, fuzz targets,
// benchmarks) call it first. A second call changes nothing: the registries keep the first entry of
// a name.
void registerEngineClasses();

// The engine's node classes that scene files can name, in the order they are registered.
std::vector<irr::core::stringw> engineNodeClassNames();
