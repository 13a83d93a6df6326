// Holds the precompiled header that libraries and tests reuse (cmake/Mirel.cmake).
