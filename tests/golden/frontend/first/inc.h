/* Its variable tells this inc.h from second/inc.h when included. */
int from_first_dir;
