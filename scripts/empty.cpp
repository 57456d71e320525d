// A folder whose code comes later still builds as a library.
