unit Customers;

interface

uses
  SysUtils, Classes, DB, DBTables;

type
  TdmCustomers = class(TDataModule)
    dbMain: TDatabase;
    qryCustomers: TQuery;
    procedure DataModuleCreate(Sender: TObject);
  end;

var
  dmCustomers: TdmCustomers;

implementation

{$R *.dfm}

procedure TdmCustomers.DataModuleCreate(Sender: TObject);
begin
  dbMain.Open;
  qryCustomers.Open;
end;

end.
