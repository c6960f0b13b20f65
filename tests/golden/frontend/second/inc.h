/* Its variable tells this inc.h from first/inc.h when included. */
int from_second_dir;
