unit Damaged;

interface

uses Forms, DBTables;

type
  TfrmDamaged = class(TForm)
    qryA: TQuery;
  end;

implementation

{$R *.dfm}

end.
