/* Its variable tells this cur.h from the one above it. */
int cur_from_first_dir;
