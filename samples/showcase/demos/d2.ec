This is the second text value, from d2.ec, for column t2.
