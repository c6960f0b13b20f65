/* Statement blocks in the shapes the preprocessor writes them, in both
 * styles, so that the header layouts fit the generated initializers and
 * calls exactly. */
#include <sqlhdr.h>
#include <sqlca.h>
/* Exercises the runtime calls with two ways of preparing their arguments. generated_static uses
   static tables with constant initializers and stores the addresses of locals at run time;
   generated_thread mostly uses automatic blocks, zeroed and bound through calls. The first
   function enters the second when its opening select finds no row. Both refer to the cursor name
   in _Cn1. */
extern _SQCURSOR *_iqnprep();

#if !defined(__STDC__)
#define const
#endif

/* Every block passes this one pointer; the (char *) casts at the calls drop its const. */
static const char *_Cn1 = "c1";

dtime_t file_scope_day = {2052};

void generated_static(void);
void generated_thread(void);

void generated_static(void) {
    int n;
    char name[16];
    short ind;
    char c;
    dtime_t when;
    struct { long num; char city[16]; } rec;
    char text[30];
    {
        /* No count of strings is passed with the text, so the closing 0 marks its end. */
        static const char *sqlcmdtxt[] =
            {
            " select num , city from t where n = ?",
            0
            };
        static _SQCURSOR _SQ0 = {0};
        /* Type 102 is CINTTYPE. The data pointer starts as 0 because n is automatic and its
           address is no constant expression. */
        static struct sqlvar_struct _sqibind[] =
            {
              { 102, sizeof(n), 0, 0, 0, 0, 0, 0, 0 },
            };
        /* Entries stand in the order of the output variables. The second has type 100 (CCHARTYPE)
           and 16 bytes, then 101 (CSHORTTYPE) and the size of its indicator. */
        static struct sqlvar_struct _sqobind[] =
            {
              { 103, sizeof((rec).num), 0, 0, 0, 0, 0, 0, 0 },
              { 100, 16, 0, 0, 0, 0, 101, sizeof(ind), 0 },
              { 108, 1, 0, 0, 0, 0, 0, 0, 0 },
              { 112, 2052, 0, 0, 0, 0, 0, 0, 0 },
            };
        /* The tables outlive a call but the locals do not, so the addresses must be stored again
           on each run, before the select. */
        _sqibind[0].sqldata = (char *) &n;
        _sqobind[0].sqldata = (char *) &(rec).num;
        _sqobind[1].sqldata = (rec).city;
        _sqobind[1].sqlidata = (char *) &ind;
        _sqobind[2].sqldata = &c;
        _sqobind[3].sqldata = (char *) &when;
        /* The counts 1 and 4 must match the lengths of _sqibind and _sqobind. */
        _iqslct(&_SQ0, (char **) sqlcmdtxt, 1, _sqibind, 4, _sqobind, 0);
        /* Errors are tested first, then warnings, then no row. A warning jumps to done, skipping
           the not-found test and all later blocks. */
        if (SQLCODE < 0)
            {
            _iqstop();
            exit(0);
            }
        if (sqlca.sqlwarn.sqlwarn0 == 'W')
            goto done;
        if (SQLCODE == SQLNOTFOUND)
            generated_thread();
    }
    {
        /* The enclosing braces let _SQ0 be a _SQSTMT here after being a _SQCURSOR above. */
        static _SQSTMT _SQ0 = {0};
        static const char *sqlcmdtxt[] = { " delete from t", 0 };
        _iqstmnt(&_SQ0,(char **) sqlcmdtxt, 0, (struct sqlvar_struct *) 0, (struct value *) 0);
    }
    {
        static const char *sqlcmdtxt[] = { " select n from t", 0 };
        static struct sqlvar_struct _sqobind[] =
            {
              { 102, sizeof(n), 0, 0, 0, 0, 0, 0, 0 },
            };
        /* The static array's address is a constant, so it can stand in the initializer, unlike
           that of n. Members left out become zero. */
        static struct sqlda _SD0 = { 1, _sqobind, {0}, 1, 0 };
        _sqobind[0].sqldata = (char *) &n;
        _iqcdcl(_iqlocate_cursor((char *) _Cn1, 0), (char *) _Cn1, (char **) sqlcmdtxt, (struct sqlda *) 0, &_SD0, 4128);
    }
    {
        static _FetchSpec _FS0 = { 0, 1, 0 };
        static _FetchSpec _FS1 = { -2, 7, 0 };
        _iqdcopen(_iqlocate_cursor((char *) _Cn1, 100), (struct sqlda *) 0, (char *) 0, (struct value *) 0, 0, 0);
        _iqcftch(_iqlocate_cursor((char *) _Cn1, 100), (struct sqlda *) 0, (struct sqlda *) 0, (char *) 0, &_FS0);
        _iqcftch(_iqlocate_cursor((char *) _Cn1, 100), (struct sqlda *) 0, (struct sqlda *) 0, "d", &_FS1);
        _iqcput(_iqlocate_cursor((char *) _Cn1, 100), (struct sqlda *) 0, (char *) 0);
        _iqflush(_iqlocate_cursor((char *) _Cn1, 100));
        _iqclose(_iqlocate_cursor((char *) _Cn1, 100));
  _iqfree(_iqlocate_cursor((char *) _Cn1, 102));
        _iqcddcl(_iqlocate_cursor((char *) _Cn1, 0), (char *) _Cn1, _iqlocate_cursor((char *) _Cn1, 1), 0);
    }
    {
        /* Literals can be placed directly, while n and text get their addresses below. Lengths
           vary in what they count: "abc" has 4, with its terminator, and "2024-01-02" has 10,
           without. The all-zero entry ends the list, as no count is passed. */
        static struct hostvar_struct _SQhtab[] =
            {
              { 0, 0, 102, sizeof(n), 0 },
              { 0, 6, 100, 30, 0 },
              { "abc", 6, 100, 4, 0 },
              { "2024-01-02", 6, 112, 10, 2052 },
              { "5", 1, 100, 1, 0},
              { 0, 0, 0, 0, 0 }
            };
        _SQhtab[0].hostaddr = (char *)&n;
        _SQhtab[1].hostaddr = (text);
        _iqgetdesc("d", -1, _SQhtab, 0);
        _iqsetdesc(name, 1, _SQhtab, 1);
        _iqgetdiag(_SQhtab, -1);
    }
    _iqnprep((char *) _Cn1, " select * from t");
    _iqeximm(text);
    _iqexecute(_iqlocate_cursor((char *) _Cn1, 101), (struct sqlda *) 0, "d", (struct value *) 0, (struct sqlda *) 0, (char *) 0, (struct value *) 0, 0);
    {
        struct sqlda *out;
        /* The first call passes the address of out for a descriptor pointer; the second passes
           null there and names "d" instead. */
        _iqdescribe(_iqlocate_cursor((char *) _Cn1, 101), &out, (char *) 0);
        _iqdescribe(_iqlocate_cursor((char *) _Cn1, 101), (struct sqlda **) 0, "d");
    }
    _iqalloc("d", 100);
    _iqdealloc(name);
    _iqdbase("stores7", 0);
    _iqdbase(name, 1);
    _iqdbclose();
    _iqbeginwork();
    _iqcommit();
    _iqrollback();
    _iqconnect(0, "db@srv", "con1", (char *) 0, (char *) 0, 1);
    _iqdisconnect(2, (char *) 0, 0, 0);
    _iqsetconnect(0, name, 1);
    _iqcrproc("proc.sql");
    {
        static _SQCURSOR _SQ0 = {0};
        static const char *sqlcmdtxt[] = { " execute procedure p ( )", 0 };
        static struct sqlvar_struct _sqobind[] = { { 102, sizeof(n), 0, 0, 0, 0, 0, 0, 0 }, };
        _sqobind[0].sqldata = (char *) &n;
        _iqexproc(&_SQ0, (char **) sqlcmdtxt, 0, (struct sqlvar_struct *) 0, 1, _sqobind, 0, 1);
    }
done:
    /* A label must be followed by a statement in older C, hence the empty one. */
    ;
}

void generated_thread(void) {
    int n;
    char city[16];
    short ind;
    char text[30];
    {
        static const char *sqlcmdtxt[] = { " select city from t where n = ?", 0 };
        _SQCURSOR _SQ0;
        struct sqlda *_SD0;
        struct sqlda *_SD1;
        /* iec_obind takes no descriptor argument, so only the order of the calls ties it to this
           allocation; the input pair below works alike. */
        _SD1 = (struct sqlda *) iec_alloc_osqlda(1);
        iec_obind(100, city, 16, 101, (char *) &ind, sizeof(ind));
        _SD0 = (struct sqlda *) iec_alloc_isqlda(1);
        iec_ibind(102, (char *) &n, sizeof(n), 0, 0, 0);
        /* Automatic storage starts out undefined, so this replaces the = {0} of the static style. */
        byfill((char *) &_SQ0, sizeof(_SQ0), 0);
        _iqslct(&_SQ0, (char **) sqlcmdtxt, 1, (struct sqlvar_struct *) _SD0->sqlvar, 1, (struct sqlvar_struct *) _SD1->sqlvar, 0);
    }
    {
        static const char *sqlcmdtxt[] = { " delete from t", 0 };
        _SQSTMT _SQ0;
        byfill((char *) &_SQ0, sizeof(_SQ0), 0);
        _iqstmnt(&_SQ0, (char **) sqlcmdtxt, 0, (struct sqlvar_struct *)  0, (struct value *) 0);
        iec_dclcur((char *) _Cn1, (char **) sqlcmdtxt, 0, 1, 0);
  iec_free((char *) _Cn1);
    }
    {
        struct hostvar_struct _SQhtab[3];
        /* Clearing all three entries leaves the last one zero, as the end mark of the list. */
        byfill((char *) &_SQhtab[0],(sizeof(struct hostvar_struct) * 3), 0);
        iec_hostbind(&_SQhtab[0], 0, 102, 0, sizeof(n), 0 );
        _SQhtab[0].hostaddr = (char *)&n;
        iec_hostbind(& _SQhtab[1], 6, 100, 0, 4,"abc" );
        /* Here 2052 comes before the length 10, the reverse of their order in the static table.
           The calls around it pass the same entry in other shapes. */
        iec_hostbind(& _SQhtab[1], 6, 112, 2052, 10, "2024-01-02");
        iec_hostbind(&_SQhtab[1], 6, 100, 0, 30, 0);
        _SQhtab[1].hostaddr = (text);
        _iqgetdesc("d", 1, _SQhtab, 0);
    }
}
