create procedure test1(n integer) returning integer, integer;
    define i integer;
    for i = 1 to n
        return i, i * i with resume;
    end for;
end procedure;
