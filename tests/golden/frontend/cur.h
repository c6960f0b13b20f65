/* One int, named apart from the one in first/cur.h. */
int cur_from_case_dir;
