/* Structure and union bodies, tags, typedefs and forward tags. */
EXEC SQL BEGIN DECLARE SECTION;
struct point { int x; int y; } origin, corner[2];
struct { char name[20]; long id; } anon;
union number { int i; double d; } num;
struct line {
    struct point from, to;
    struct {
        char label[8];
        struct { int depth; } inner;
    } tag;
} edge;
struct node;
struct list { struct node *head; int count; } items;
struct node { int value; struct node *next; };
typedef char name_t[21];
typedef struct point point_t;
typedef long id_t;
name_t who, crowd[3];
point_t where;
id_t ident;
short ind;
EXEC SQL END DECLARE SECTION;

int main(void)
{
    EXEC SQL select a, b into :origin from t;
    EXEC SQL select a, b into :where :ind from t;
    EXEC SQL select n into :who from t where k = :crowd[1];
    EXEC SQL select v into :items.count from t where d = :edge.tag.inner.depth;
    return 0;
}
