/*
 * mkstores7 - creates the demonstration database: a fresh SQLite file
 * <name>.db (default stores7) in the first directory of DBPATH, or with
 * --server a database of that name on the server of that hosts-file entry,
 * with the
 * tables customer, orders, items, stock, catalog, manufact, state,
 * call_type and cust_calls and an invented store's rows. An existing
 * database of that name is dropped first.
 *
 *   mkstores7 [--server NAME] [name]
 *
 * Exit status 0 on success, 1 with the error's text on standard error.
 */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

EXEC SQL include sqlca;

/* Copies a text into a host variable, cut to its size. */
#define COPY(to, from) snprintf((to), sizeof(to), "%s", (from))
EXEC SQL include decimal;
EXEC SQL include datetime;
EXEC SQL include locator;

static void check(const char *what)
{
    char templ[257];
    if (SQLCODE >= 0)
        return;
    rgetmsg((int) SQLCODE, templ, (int) sizeof(templ));
    fprintf(stderr, "mkstores7: %s: error %ld: ", what, (long) SQLCODE);
    fprintf(stderr, "%s", templ);
    if (sqlca.sqlerrm[0])
        fprintf(stderr, " [%s]", sqlca.sqlerrm);
    fprintf(stderr, "\n");
    exit(1);
}

struct customer_row {
    const char *fname, *lname, *company, *address1, *address2, *city, *state, *zipcode, *phone;
};

/* Thirty customers of an invented sports wholesaler. */
static const struct customer_row customers[] = {
    {"Alma", "Brindle", "Brindle Racquets", "14 Quarry Lane", "", "Lakemont", "CA", "94301", "415-555-0101"},
    {"Bertil", "Osgood", "Osgood Outdoor", "880 Harbor Way", "Suite 4", "Port Ellis", "CA", "94402", "415-555-0102"},
    {"Cora", "Vantreight", "Summit Kids", "3 Pine Court", "", "Redfield", "CA", "94063", "650-555-0103"},
    {"Dario", "Pellham", "Pellham & Daughters", "1207 Mill Road", "", "Ashby", "CA", "94025", "650-555-0104"},
    {"Edda", "Quist", "Quist Field Supply", "55 Orchard St", "", "Ashby", "CA", "94025", "650-555-0105"},
    {"Fenwick", "Marlow", "Riverbend Sports", "410 River Ave", "Building B", "Cresthaven", "CA", "95014", "408-555-0106"},
    {"Greta", "Holmqvist", "Northgate Athletics", "9 Northgate Plaza", "", "Cresthaven", "CA", "95014", "408-555-0107"},
    {"Hollis", "Tremaine", "Tremaine Bike Works", "72 Spoke Street", "", "Valdoro", "CA", "95050", "408-555-0108"},
    {"Iona", "Castellan", "Castellan Swim", "300 Tidewater Blvd", "", "Valdoro", "CA", "95050", "408-555-0109"},
    {"Jasper", "Wendt", "Wendt Team Outfitters", "18 Commons Row", "", "Bellwood", "CA", "94086", "408-555-0110"},
    {"Kirsi", "Lindqvist", "Kirsi's Court Shop", "6 Baseline Drive", "", "Bellwood", "CA", "94086", "408-555-0111"},
    {"Leander", "Oakes", "Oakes Running Co", "245 Trailhead Rd", "", "Gilroyd", "CA", "95020", "408-555-0112"},
    {"Mirela", "Stoica", "Peak Condition", "1 Summit Way", "Floor 2", "Gilroyd", "CA", "95020", "408-555-0113"},
    {"Nestor", "Abernethy", "Abernethy Golf", "77 Fairway Lane", "", "Monterra", "CA", "93940", "831-555-0114"},
    {"Ottilie", "Brandt", "Brandt Ski & Board", "500 Snowline Rd", "", "Truckee Pass", "CA", "96161", "530-555-0115"},
    {"Piet", "Van Rooyen", "Dune Surf Supply", "12 Breakwater Ct", "", "Santa Lumen", "CA", "95060", "831-555-0116"},
    {"Quilla", "Redhawk", "Redhawk Archery", "31 Fletcher Way", "", "Oakvale", "OR", "97201", "503-555-0117"},
    {"Rasmus", "Ekdahl", "Ekdahl Fitness", "8800 Market St", "", "Oakvale", "OR", "97201", "503-555-0118"},
    {"Saskia", "Moreau", "Moreau Sportif", "19 Rue Lane", "", "Cedar Falls", "WA", "98101", "206-555-0119"},
    {"Tobias", "Grunewald", "Greenwood Play", "64 Elm Terrace", "", "Cedar Falls", "WA", "98101", "206-555-0120"},
    {"Ulla", "Sorensen", "Fjord Paddle Co", "2 Harbor Row", "", "Bayport", "WA", "98020", "425-555-0121"},
    {"Viktor", "Halloran", "Halloran Hoops", "415 Court Street", "", "Mesa Alta", "AZ", "85001", "602-555-0122"},
    {"Wren", "Okafor", "Okafor Track Gear", "90 Relay Road", "", "Mesa Alta", "AZ", "85001", "602-555-0123"},
    {"Xander", "Pruitt", "Pruitt Pro Shop", "7 Clubhouse Dr", "", "Dunmore", "NV", "89501", "775-555-0124"},
    {"Yara", "Delacroix", "Delacroix Dance Gym", "230 Studio Ln", "", "Dunmore", "NV", "89501", "775-555-0125"},
    {"Zeno", "Marchetti", "Marchetti Cycles", "58 Gear Street", "", "Boulder Ridge", "CO", "80301", "303-555-0126"},
    {"Anouk", "Verbeek", "Tulip Tennis", "11 Netside Ave", "", "Boulder Ridge", "CO", "80301", "303-555-0127"},
    {"Bram", "Whitcombe", "Whitcombe Climbing", "403 Crag Road", "", "Stonegate", "UT", "84101", "801-555-0128"},
    {"Celine", "Arbuthnot", "Arbuthnot Rowing", "15 Oarsman Quay", "", "Stonegate", "UT", "84101", "801-555-0129"},
    {"Dmitri", "Volkov", "Volkov Ice Sports", "88 Rink Boulevard", "", "Fairhaven", "TX", "75201", "214-555-0130"},
};

struct manufact_row {
    const char *code, *name;
    int lead_days;
};
static const struct manufact_row manufacts[] = {
    {"HRO", "Harrow Outfit", 4},  {"HSK", "Haskel Gear", 5},   {"SMT", "Summitworks", 3},
    {"SHM", "Shoreham", 12},      {"NRG", "Energia", 7},       {"ANZ", "Anzio Sport", 5},
    {"PRC", "Precis", 9},         {"NKL", "Nickel Bros", 8},   {"KAR", "Karavel", 21},
};

struct stock_row {
    int stock_num;
    const char *manu_code, *description, *unit_price, *unit, *unit_descr;
};
/* Stock for every manufacturer. */
static const struct stock_row stocks[] = {
    {1, "HRO", "tennis racket", "89.00", "each", "each"},
    {1, "SMT", "tennis racket", "112.50", "each", "each"},
    {2, "HRO", "tennis balls", "21.00", "case", "24 cans/case"},
    {2, "ANZ", "tennis balls", "19.80", "case", "24 cans/case"},
    {3, "HSK", "baseball glove", "240.00", "case", "10 gloves/case"},
    {3, "SHM", "baseball glove", "265.00", "case", "10 gloves/case"},
    {4, "HSK", "football", "480.00", "case", "24/case"},
    {4, "NRG", "football", "455.00", "case", "24/case"},
    {5, "NRG", "running shoes", "72.00", "pair", "pair"},
    {5, "ANZ", "running shoes", "68.50", "pair", "pair"},
    {5, "PRC", "running shoes", "81.25", "pair", "pair"},
    {6, "SMT", "bicycle helmet", "39.95", "each", "each"},
    {6, "KAR", "bicycle helmet", "44.00", "each", "each"},
    {7, "PRC", "bicycle tires", "27.40", "pair", "pair"},
    {7, "NKL", "bicycle tires", "31.00", "pair", "pair"},
    {8, "NKL", "bicycle brakes", "58.00", "set", "4 sets/case"},
    {8, "SHM", "bicycle brakes", "63.00", "set", "4 sets/case"},
    {9, "KAR", "golf balls", "34.00", "box", "12/box"},
    {9, "HRO", "golf balls", "29.50", "box", "12/box"},
    {10, "ANZ", "swim goggles", "12.75", "each", "each"},
    {10, "KAR", "swim goggles", "14.00", "each", "each"},
    {11, "SHM", "water bottle", "6.20", "each", "each"},
    {12, "NRG", "jump rope", "8.90", "each", "each"},
    {13, "PRC", "volleyball", "24.00", "each", "each"},
    {14, "NKL", "ski poles", "96.00", "pair", "pair"},
};

struct order_row {
    int customer_index; /* into customers */
    const char *order_date, *ship_date, *paid_date; /* "" for none */
    const char *ship_instruct, *weight;
};
static const struct order_row orders[] = {
    {0, "2024-03-02", "2024-03-06", "2024-03-20", "deliver to loading dock", "18.50"},
    {1, "2024-03-04", "2024-03-09", "2024-04-01", "call before delivery", "7.20"},
    {2, "2024-03-07", "2024-03-11", "", "ring the bell twice", "22.00"},
    {3, "2024-03-10", "2024-03-13", "2024-03-30", "back entrance", "14.75"},
    {4, "2024-03-15", "2024-03-19", "2024-04-02", "", "9.30"},
    {5, "2024-03-18", "2024-03-22", "", "leave with reception", "31.40"},
    {6, "2024-03-21", "", "", "express", "5.10"},
    {7, "2024-03-25", "2024-03-28", "2024-04-15", "", "12.00"},
    {8, "2024-03-29", "2024-04-03", "2024-04-20", "fragile", "3.80"},
    {9, "2024-04-01", "2024-04-05", "", "", "44.60"},
    {10, "2024-04-04", "2024-04-08", "2024-04-28", "side door", "8.00"},
    {11, "2024-04-06", "2024-04-10", "2024-05-01", "", "16.25"},
    {12, "2024-04-11", "2024-04-15", "", "after 10 am", "27.90"},
    {13, "2024-04-14", "2024-04-17", "2024-05-06", "", "6.60"},
    {14, "2024-04-18", "2024-04-24", "2024-05-10", "ski season rush", "52.00"},
    {15, "2024-04-22", "", "", "", "11.10"},
    {16, "2024-04-26", "2024-04-30", "2024-05-21", "", "4.40"},
    {17, "2024-05-01", "2024-05-04", "", "gym office", "19.90"},
    {0, "2024-05-03", "2024-05-08", "2024-05-25", "deliver to loading dock", "13.30"},
    {18, "2024-05-06", "2024-05-10", "", "", "7.70"},
    {19, "2024-05-09", "2024-05-14", "2024-06-02", "", "24.10"},
    {20, "2024-05-13", "2024-05-16", "2024-06-05", "dock 3", "10.00"},
    {21, "2024-05-17", "", "", "", "36.50"},
    {4, "2024-05-20", "2024-05-24", "2024-06-12", "", "2.90"},
    {22, "2024-05-23", "2024-05-28", "", "hold for pickup", "15.60"},
};

struct state_row {
    const char *code, *name;
};
static const struct state_row states[] = {
    {"AZ", "Arizona"}, {"CA", "California"}, {"CO", "Colorado"}, {"NV", "Nevada"},
    {"OR", "Oregon"},  {"TX", "Texas"},      {"UT", "Utah"},     {"WA", "Washington"},
};

struct call_type_row {
    const char *code, *descr;
};
static const struct call_type_row call_types[] = {
    {"B", "billing error"}, {"D", "damaged goods"}, {"I", "incorrect merchandise sent"},
    {"L", "late shipment"}, {"O", "other"},
};

struct call_row {
    int customer_index;
    const char *call_dtime, *user_id, *call_code, *call_descr, *res_dtime, *res_descr;
};
static const struct call_row calls[] = {
    {1, "2024-03-12 09:15", "marta", "D", "Two rackets arrived with cracked frames.",
     "2024-03-12 16:40", "Replacements shipped the same day."},
    {5, "2024-03-26 11:02", "omar", "L", "Order still not delivered after a week.",
     "2024-03-27 10:00", "Carrier found the parcel; delivered next morning."},
    {9, "2024-04-09 14:30", "marta", "B", "Invoice shows the wrong unit price for tires.",
     "2024-04-10 09:20", "Credit note issued for the difference."},
    {12, "2024-04-19 08:45", "lena", "I", "Received golf balls instead of volleyballs.",
     "", ""},
    {20, "2024-05-15 13:10", "omar", "O", "Asks for a catalog in print.",
     "2024-05-15 13:25", "Catalog mailed."},
};

int main(int argc, char **argv)
{
    EXEC SQL BEGIN DECLARE SECTION;
    char dbname[64];
    long num;
    char fname[16], lname[16], company[21], address1[21], address2[21], city[16];
    char state[3], zipcode[6], phone[19];
    long onum, order_date, ship_date, paid_date;
    short ship_ind, paid_ind;
    char ship_instruct[41];
    dec_t weight, price, total;
    short item_num, stock_num, quantity;
    char manu_code[4], description[16], unit[5], unit_descr[16], manu_name[16];
    interval day(3) to day lead_time;
    char code[3], sname[16], call_code[2], code_descr[31];
    datetime year to minute call_dtime, res_dtime;
    short res_ind;
    char user_id[33], call_descr[241], res_descr[241];
    loc_t cat_descr, cat_picture;
    varchar cat_advert[256];
    EXEC SQL END DECLARE SECTION;
    int i, k, items = 0, catalogs = 0;
    int4 day;
    size_t n;
    char text[200];

    const char *name = "stores7", *server = NULL;
    for (i = 1; i < argc; i++) {
        if (strcmp(argv[i], "--server") == 0 && i + 1 < argc)
            server = argv[++i];
        else if (argv[i][0] == '-') {
            fprintf(stderr, "usage: mkstores7 [--server NAME] [name]\n");
            return 2;
        } else
            name = argv[i];
    }
    /* The whole name or none: snprintf says how long it would be. */
    if (server)
        n = (size_t) snprintf(dbname, sizeof(dbname), "%s@%s", name, server);
    else
        n = (size_t) snprintf(dbname, sizeof(dbname), "%s", name);
    if (n >= sizeof(dbname)) {
        fprintf(stderr, "mkstores7: database name too long\n");
        return 1;
    }

    EXEC SQL drop database :dbname;
    EXEC SQL create database :dbname;
    check("create database");

    EXEC SQL create table customer (customer_num serial(101), fname char(15), lname char(15),
        company char(20), address1 char(20), address2 char(20), city char(15), state char(2),
        zipcode char(5), phone char(18), primary key (customer_num));
    check("create table customer");
    EXEC SQL create table orders (order_num serial(1001), order_date date,
        customer_num integer not null, ship_instruct char(40), backlog char(1), po_num char(10),
        ship_date date, ship_weight decimal(8,2), ship_charge money(6), paid_date date,
        primary key (order_num));
    check("create table orders");
    EXEC SQL create table items (item_num smallint, order_num integer, stock_num smallint not null,
        manu_code char(3) not null, quantity smallint, total_price money(8),
        primary key (item_num, order_num));
    check("create table items");
    EXEC SQL create table stock (stock_num smallint, manu_code char(3), description char(15),
        unit_price money(6,2), unit char(4), unit_descr char(15),
        primary key (stock_num, manu_code));
    check("create table stock");
    EXEC SQL create table catalog (catalog_num serial(10001), stock_num smallint not null,
        manu_code char(3) not null, cat_descr text, cat_picture byte,
        cat_advert varchar(255, 65), primary key (catalog_num));
    check("create table catalog");
    EXEC SQL create table manufact (manu_code char(3), manu_name char(15),
        lead_time interval day(3) to day, primary key (manu_code));
    check("create table manufact");
    EXEC SQL create table state (code char(2), sname char(15), primary key (code));
    check("create table state");
    EXEC SQL create table call_type (call_code char(1), code_descr char(30),
        primary key (call_code));
    check("create table call_type");
    EXEC SQL create table cust_calls (customer_num integer, call_dtime datetime year to minute,
        user_id char(32), call_code char(1), call_descr char(240),
        res_dtime datetime year to minute, res_descr char(240),
        primary key (customer_num, call_dtime));
    check("create table cust_calls");

    EXEC SQL begin work;
    check("begin work");

    for (i = 0; i < (int) (sizeof(customers) / sizeof(customers[0])); i++) {
        const struct customer_row *c = &customers[i];
        num = 0; /* the serial column numbers the rows from 101 */
        COPY(fname, c->fname);
        COPY(lname, c->lname);
        COPY(company, c->company);
        COPY(address1, c->address1);
        COPY(address2, c->address2);
        COPY(city, c->city);
        COPY(state, c->state);
        COPY(zipcode, c->zipcode);
        COPY(phone, c->phone);
        EXEC SQL insert into customer values (:num, :fname, :lname, :company, :address1,
            :address2, :city, :state, :zipcode, :phone);
        check("insert into customer");
    }

    for (i = 0; i < (int) (sizeof(manufacts) / sizeof(manufacts[0])); i++) {
        COPY(manu_code, manufacts[i].code);
        COPY(manu_name, manufacts[i].name);
        sprintf(text, "%d", manufacts[i].lead_days);
        incvasc(text, &lead_time);
        EXEC SQL insert into manufact values (:manu_code, :manu_name, :lead_time);
        check("insert into manufact");
    }

    for (i = 0; i < (int) (sizeof(stocks) / sizeof(stocks[0])); i++) {
        const struct stock_row *s = &stocks[i];
        stock_num = (short) s->stock_num;
        COPY(manu_code, s->manu_code);
        COPY(description, s->description);
        deccvasc((char *) s->unit_price, (int) strlen(s->unit_price), &price);
        COPY(unit, s->unit);
        COPY(unit_descr, s->unit_descr);
        EXEC SQL insert into stock values (:stock_num, :manu_code, :description, :price, :unit,
            :unit_descr);
        check("insert into stock");
    }

    for (i = 0; i < (int) (sizeof(stocks) / sizeof(stocks[0])); i += 2) {
        static const char picture[] = {'\x89', 'P', 'I', 'C', '\0', '\x01', '\x02', '\xff'};
        const struct stock_row *s = &stocks[i];
        num = 0;
        stock_num = (short) s->stock_num;
        COPY(manu_code, s->manu_code);
        sprintf(text, "Our %s from %s: built for a full season of hard use.", s->description,
                s->manu_code);
        memset(&cat_descr, 0, sizeof(cat_descr));
        cat_descr.loc_loctype = LOCMEMORY;
        cat_descr.loc_type = SQLTEXT;
        cat_descr.loc_buffer = text;
        cat_descr.loc_size = (int4) strlen(text);
        memset(&cat_picture, 0, sizeof(cat_picture));
        cat_picture.loc_loctype = LOCMEMORY;
        cat_picture.loc_type = SQLBYTES;
        cat_picture.loc_buffer = (char *) picture;
        cat_picture.loc_size = (int4) sizeof(picture);
        sprintf(cat_advert, "%s: now in stock", s->description);
        EXEC SQL insert into catalog values (:num, :stock_num, :manu_code, :cat_descr,
            :cat_picture, :cat_advert);
        check("insert into catalog");
        catalogs++;
    }

    for (i = 0; i < (int) (sizeof(orders) / sizeof(orders[0])); i++) {
        const struct order_row *o = &orders[i];
        onum = 1001 + i;
        num = 101 + o->customer_index;
        rstrdate((char *) o->order_date, &day);
        order_date = day;
        ship_ind = paid_ind = -1;
        ship_date = paid_date = 0;
        if (o->ship_date[0] && rstrdate((char *) o->ship_date, &day) == 0) {
            ship_date = day;
            ship_ind = 0;
        }
        if (o->paid_date[0] && rstrdate((char *) o->paid_date, &day) == 0) {
            paid_date = day;
            paid_ind = 0;
        }
        COPY(ship_instruct, o->ship_instruct);
        deccvasc((char *) o->weight, (int) strlen(o->weight), &weight);
        deccvasc((char *) "15.00", (int) strlen("15.00"), &price);
        EXEC SQL insert into orders (order_num, order_date, customer_num, ship_instruct, backlog,
            po_num, ship_date, ship_weight, ship_charge, paid_date)
            values (:onum, :order_date, :num, :ship_instruct, 'n', 'PO-7', :ship_date :ship_ind,
            :weight, :price, :paid_date :paid_ind);
        check("insert into orders");
        for (k = 0; k < 1 + i % 4; k++) {
            const struct stock_row *s =
                &stocks[(i * 3 + k * 7) % (int) (sizeof(stocks) / sizeof(stocks[0]))];
            item_num = (short) (k + 1);
            stock_num = (short) s->stock_num;
            COPY(manu_code, s->manu_code);
            quantity = (short) (1 + (i + k) % 5);
            deccvasc((char *) s->unit_price, (int) strlen(s->unit_price), &price);
            deccvlong((int4) quantity, &total);
            decmul(&price, &total, &total);
            EXEC SQL insert into items values (:item_num, :onum, :stock_num, :manu_code,
                :quantity, :total);
            check("insert into items");
            items++;
        }
    }

    for (i = 0; i < (int) (sizeof(states) / sizeof(states[0])); i++) {
        COPY(code, states[i].code);
        COPY(sname, states[i].name);
        EXEC SQL insert into state values (:code, :sname);
        check("insert into state");
    }

    for (i = 0; i < (int) (sizeof(call_types) / sizeof(call_types[0])); i++) {
        COPY(call_code, call_types[i].code);
        COPY(code_descr, call_types[i].descr);
        EXEC SQL insert into call_type values (:call_code, :code_descr);
        check("insert into call_type");
    }

    for (i = 0; i < (int) (sizeof(calls) / sizeof(calls[0])); i++) {
        const struct call_row *c = &calls[i];
        num = 101 + c->customer_index;
        dtcvasc((char *) c->call_dtime, &call_dtime);
        res_ind = -1;
        if (c->res_dtime[0]) {
            dtcvasc((char *) c->res_dtime, &res_dtime);
            res_ind = 0;
        }
        COPY(user_id, c->user_id);
        COPY(call_code, c->call_code);
        COPY(call_descr, c->call_descr);
        COPY(res_descr, c->res_descr);
        EXEC SQL insert into cust_calls values (:num, :call_dtime, :user_id, :call_code,
            :call_descr, :res_dtime :res_ind, :res_descr);
        check("insert into cust_calls");
    }

    EXEC SQL commit work;
    check("commit work");
    EXEC SQL close database;
    check("close database");
    printf("%s: %d customers, %d orders, %d items, %d stock, %d catalog, %d manufact\n", name,
           (int) (sizeof(customers) / sizeof(customers[0])), (int) (sizeof(orders) / sizeof(orders[0])),
           items, (int) (sizeof(stocks) / sizeof(stocks[0])), catalogs,
           (int) (sizeof(manufacts) / sizeof(manufacts[0])));
    return 0;
}
