unit DataMod;

interface

uses
  SysUtils, Classes, DB, IBDatabase, IBCustomDataSet, IBQuery, IBSQL;

type
  TdmStock = class(TDataModule)
    dbStock: TIBDatabase;
    trStock: TIBTransaction;
    qryParts: TIBQuery;
    dsMoves: TIBDataSet;
    procedure DataModuleCreate(Sender: TObject);
  public
    procedure Connect(const FileName: string);
    function CountParts: Integer;
  end;

var
  dmStock: TdmStock;

implementation

{ The archive is still read through the BDE: DBTables is named here only,
  while the interface declares the InterBase objects. }
uses
  DBTables;

{$R *.dfm}

procedure TdmStock.DataModuleCreate(Sender: TObject);
begin
  trStock.DefaultDatabase := dbStock;
  qryParts.Database := dbStock;
  dsMoves.SelectSQL.Text := 'select * from MOVES';
end;

procedure TdmStock.Connect(const FileName: string);
begin
  dbStock.DatabaseName := FileName;
  dbStock.Open;
end;

function TdmStock.CountParts: Integer;
var
  Counter: TIBSQL;
  Archive: TQuery;
begin
  Counter := TIBSQL.Create(nil);
  try
    Counter.Database := dbStock;
    Counter.SQL.Text := 'select count(*) from PARTS';
  finally
    Counter.Free;
  end;
  Archive := TQuery.Create(nil);
  try
    Archive.SQL.Text := 'select count(*) from ARCHIVE';
    Archive.Open;
    Result := Archive.Fields[0].AsInteger;
  finally
    Archive.Free;
  end;
  with TIBQuery.Create(nil) do
  try
    Database := dbStock;
    Transaction := trStock;
    Open;
  finally
    Free;
  end;
end;

end.
