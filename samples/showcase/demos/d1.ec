This is the first text value, read from the file d1.ec
by a file locator and stored in column t1 of table a.
