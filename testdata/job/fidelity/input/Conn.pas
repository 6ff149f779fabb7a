unit Conn;

interface

uses
  SysUtils, Classes, DB, DBTables, DBAccess;

type
  TdmConn = class(TDataModule)
    dbMain: TDatabase;
    Item: TQuery;
  private
    class function Connect(Alias: string): TDatabase;
  end;

var
  dmConn: TdmConn;

implementation

{$R *.dfm}

class function TdmConn.Connect(Alias: string): TDatabase;
var
  Db: TDatabase;
begin
  Result := nil; { Don't open a TTable here }
end;

end.
