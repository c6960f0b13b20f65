int aaaaaaaaaa, bbbbbbbbbbbbbbbbbbbbbbbbbbbbbb;
	int	c;
				int d;
