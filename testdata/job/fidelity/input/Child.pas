unit Child;

interface

uses Forms, DBTables;

type
  TfrmChild = class(TForm)
    qryC: TQuery;
  end;

implementation

{$R *.dfm}

end.
