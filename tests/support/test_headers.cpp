// The translation unit that owns the test binaries' shared precompiled header.
