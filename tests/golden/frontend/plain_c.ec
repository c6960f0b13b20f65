/* A file without embedded statements is copied as it stands. */
#include <stdio.h>

int main(void) {   
	printf("$ and exec sql inside a string stay C\n");
    return 0;
}
