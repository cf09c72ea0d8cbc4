:top
IF EXIST *.TXT IF NOT %3==x CODE 3
if errorlevel 3 goto TOP2
for %%a in (1,2;3) do if %%a==2 goto top2
:top2
NEXT %4 %5
