// The class library beyond its core; the units add their sources to this library.
