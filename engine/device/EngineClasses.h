#pragma once

// Registers the property types of every engine folder with core's property type registry, in the
// engine's fixed order. The device calls it when it is made; programs that read property values or
// scenes without a device (tests, fuzz targets, benchmarks) call it first. A second call changes
// nothing: the registry keeps the first entry of a name.
void registerEngineClasses();
