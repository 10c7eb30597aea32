// The demonstration program's resources.
#pragma once

// Registers every resource of the program with the platform: the icon, the row image strip,
// the main and shoe-size dialog templates, the string table and the manifest, under the
// identifiers of resource.h. Call it once at start-up, before anything loads a resource;
// calling it again registers the same data again and changes nothing.
void register_demo_resources();
